/*
 * Gives tests a scratch folder and helpers that read and write files byte for byte. TempFolder
 * notes the current directory when it is built but does not change it; a test may do so, and the
 * destructor goes back before deleting. Paths for the helpers can be built with the folder's
 * operator/.
 */
#pragma once
// Test support under Windows: a fresh folder per test and whole-file I/O.
#include <windows.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace cardtest {

// A fresh folder under the temporary folder, optionally with sub-folders
// (`below`, separated by backslashes); removed with all it holds at the end,
// and the current directory restored.
class TempFolder {
public:
    explicit TempFolder(const std::string &below = "") {
        char temp[MAX_PATH + 1] = {};
        GetTempPathA(sizeof temp, temp);
        static int counter = 0;
        // The process id keeps test programs running side by side apart, the counter the folders
        // within one program: the second folder of process 1234 ends in "1234-2". GetTempPathA
        // already ends its path with a backslash.
        root_ = std::string(temp) + "pelvanto-card-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++counter);
        CreateDirectoryA(root_.c_str(), nullptr);
        path_ = root_;
        std::string rest = below;
        // Makes one level per round, as CreateDirectoryA needs the parent to exist: "a\b" creates
        // a, then a\b. path_ ends at the deepest folder, while root_ stays at the top for the
        // removal.
        while (!rest.empty()) {
            const std::size_t slash = rest.find('\\');
            path_ += '\\';
            path_ += rest.substr(0, slash);
            CreateDirectoryA(path_.c_str(), nullptr);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        char current[MAX_PATH + 1] = {};
        GetCurrentDirectoryA(sizeof current, current);
        previous_ = current;
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    ~TempFolder() {
        // Must come first: Windows does not remove a folder that is a process's current directory.
        SetCurrentDirectoryA(previous_.c_str());
        Remove(root_);
    }

    const std::string &path() const { return path_; }
    std::string operator/(const std::string &name) const { return path_ + "\\" + name; }

private:
    // Works from the bottom up, because RemoveDirectoryA takes only empty folders.
    static void Remove(const std::string &folder) {
        WIN32_FIND_DATAA found;
        const HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                // Following these two entries would recurse into the folder itself or up into its
                // parent. The continue still runs FindNextFileA in the loop's condition.
                if (name == "." || name == "..") continue;
                const std::string full = folder + "\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    Remove(full);
                } else {
                    // DeleteFileA refuses a read-only file, so the attribute is cleared first.
                    SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileA(full.c_str());
                }
            } while (FindNextFileA(find, &found));
            // Closed before the folder is removed, since an open search handle keeps it in use.
            FindClose(find);
        }
        RemoveDirectoryA(folder.c_str());
    }

    std::string root_, path_, previous_;
};

// An empty file gives an empty string; nullopt means it could not be opened.
inline std::optional<std::string> ReadAll(const std::string &file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteAll(const std::string &file, const std::string &bytes) {
    // The temporary stream is destroyed at the end of the statement, so the file is closed on
    // return. Earlier content is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

// True for a folder as well as for a file.
inline bool Exists(const std::string &file) {
    return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace cardtest
