#pragma once
// The application object (the host's executable, message processing, title,
// help) and the screen object.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TForm;

class TApplication {
public:
    TApplication() = default;
    // Frees the forms it still owns.
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // The full path of the host's executable (Windows-1250).
    std::string ExeName() const;

    // Handles every message waiting in the thread's queue, then returns. A
    // quit message stops it and is posted again for the loop that waits for it.
    void ProcessMessages();
    // Shows the main form and handles the thread's messages until the form
    // is closed (hidden) or a quit message comes; returns the exit code.
    int Run(TForm &mainForm);

    // The caption of the standard message box; at first the executable's
    // name without its folder and extension.
    std::string Title() const;
    void SetTitle(std::string title);

    // Help by context number: OnHelp first, when the program has set it;
    // unless it has shown the help itself, through the help file. False when
    // there is no help file or the help could not be shown.
    std::string HelpFile;
    using HelpEvent = std::function<bool(int32_t context)>;  // true: the help is shown
    HelpEvent OnHelp;
    bool HelpContext(int32_t context);

private:
    friend class TForm;
    // A form created with the application as its owner comes (its
    // constructor) and goes (its destructor).
    void Adopt(TForm *form) { forms_.push_back(form); }
    void Disown(TForm *form) noexcept;

    std::vector<TForm *> forms_;
    std::string title_;
    bool titleSet_ = false;
};

TApplication &Application();

class TScreen {
public:
    // The primary display's size in pixels.
    int Width() const;
    int Height() const;
};

TScreen &Screen();

}  // namespace vcl
