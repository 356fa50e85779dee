// Sets or clears environment variables for as long as it lives and then puts
// back what was there, so that no test leaves its environment to the next.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        // Newest first, so a variable changed twice ends as it began.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.c_str(), QByteArray(it->second->c_str()));
            else
                qunsetenv(it->first.c_str());
        }
    }

    void Set(const std::string& name, const std::string& value) {
        Save(name);
        qputenv(name.c_str(), QByteArray(value.c_str()));
    }

    void Unset(const std::string& name) {
        Save(name);
        qunsetenv(name.c_str());
    }

private:
    void Save(const std::string& name) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
