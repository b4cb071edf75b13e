#pragma once
// A file dialog service for tests: every dialog chooses the one path given,
// and the last request is kept.
#include "platform/zapp/zFileDialog.h"

#include <string>
#include <utility>

class OneFile : public zFileDialogService {
public:
    explicit OneFile(std::string path) : path_(std::move(path)), previous_(setFileDialogService(this)) {}
    ~OneFile() override { setFileDialogService(previous_); }
    bool choose(const zFileDialogRequest& r, std::string& path) override
    {
        request = r;
        path = path_;
        return true;
    }
    zFileDialogRequest request;

private:
    std::string path_;
    zFileDialogService* previous_;
};
