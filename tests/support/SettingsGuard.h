#pragma once
// Saves the program-wide settings when made and puts them back when it ends:
// the chart settings and start-up preferences, the session flags of the login
// and the discipline split flags, the event name prefixes and the table
// prefix. Every test runs inside one (the shared main installs it), so a test
// may change any of them without undoing it; keep() adds a variable of a
// layer the support library does not see.
//
// The connection and what belongs to it (the database kind) are the test
// database's to undo, not this guard's.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class SettingsGuard {
public:
    SettingsGuard();
    ~SettingsGuard();
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

    template <typename... T>
    void keep(T&... variables)
    {
        (keepOne(variables), ...);
    }

private:
    template <typename T>
    void keepOne(T& variable)
    {
        restores_.push_back([&variable, saved = variable] { variable = saved; });
    }
    template <typename T, std::size_t N>
    void keepOne(T (&array)[N])
    {
        for (T& element : array)
            keepOne(element);
    }

    std::vector<std::function<void()>> restores_;
};
