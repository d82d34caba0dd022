#pragma once
// Messages and questions from the core and the file layer reach the user through these
// small interfaces: the desktop program answers them with message boxes, the command line
// on stderr, the tests by recording or scripting them.

#include <string>
#include <string_view>
#include <vector>

namespace ovrel {

class Notifier {
public:
    virtual ~Notifier() = default;
    // Shows one message text, as a message box would.
    virtual void Message(std::string_view text) = 0;
};

// Writes each message to standard error, one line each.
class StderrNotifier : public Notifier {
public:
    void Message(std::string_view text) override;
};

// Keeps the messages, for tests and for callers that show them later.
class RecordingNotifier : public Notifier {
public:
    void Message(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

// Drops every message.
class SilentNotifier : public Notifier {
public:
    void Message(std::string_view) override {}
};

// The notifier used where a caller gives none; StderrNotifier unless replaced.
Notifier& DefaultNotifier();
void SetDefaultNotifier(Notifier* notifier);  // nullptr restores the stderr one

}  // namespace ovrel
