#pragma once
// Message boxes. Every box the program shows goes through one service, so a
// test can answer the boxes from a script and read back what was shown.
#include <string>

class zWindow;

enum zMessageStyle : int {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};

enum zMessageAnswer : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

struct zMessageRequest {
    zWindow* owner = nullptr;
    std::string text;
    std::string title;
    int style = MB_OK;
};

class zMessageService {
public:
    virtual ~zMessageService() = default;
    // Shows one modal box and returns the button the user chose.
    virtual int show(const zMessageRequest& request) = 0;
};

// The service in force; the default one writes to standard error and takes
// the first button. The window kit installs its own when the application starts.
zMessageService& messageService();
// Replaces the service (nullptr restores the default); returns the previous one.
zMessageService* setMessageService(zMessageService* service);

// One modal box, shown by the constructor.
class zMessage {
public:
    zMessage(zWindow* owner, const std::string& text, const std::string& title,
             int style = MB_OK | MB_ICONEXCLAMATION);
    int answer() const { return answer_; }
    bool isYes() const { return answer_ == IDYES; }
    bool isNo() const { return answer_ == IDNO; }
    bool isOk() const { return answer_ == IDOK; }
    bool isCancel() const { return answer_ == IDCANCEL; }

private:
    int answer_;
};

// The kit's word on a field whose text it cannot take: "Error on form".
void zFormError(zWindow* owner);
