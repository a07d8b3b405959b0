#pragma once
// A folder of its own for the demo host: PelvantoHost.exe, Pelvanto.dll, the
// card tools and a virtual card side by side, the card's NCARD row in the
// test database, and the host started in that folder.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "vcl/handle.h"

namespace hosttest {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path &file);

// The card of the folder's virtual card, valid 01.02.2024 to 31.01.2025
// with 12 tokens; its row holds the same, vessel 100, owner 200 and the
// holder Marko Kovač, committed.
constexpr const char *kFrom = "01.02.2024";
constexpr const char *kTo = "31.01.2025";
constexpr int32_t kTokens = 12, kVessel = 100, kOwner = 200;

// Makes <build>/tests/host/hosts/card-<card> afresh and returns it.
fs::path PrepareHostFolder(int32_t card);

// PelvantoHost.exe of a folder, started there with `arguments`; ended when
// it is still running as this goes.
class HostProcess {
public:
    HostProcess(const fs::path &folder, const std::wstring &arguments);
    ~HostProcess();
    HostProcess(const HostProcess &) = delete;
    HostProcess &operator=(const HostProcess &) = delete;

    DWORD Id() const { return process_.id; }
    // The exit code, or none when it did not end within `ms`.
    bool Wait(DWORD ms, DWORD &exitCode);

private:
    vcl::UniqueProcess process_;
};

}  // namespace hosttest
