#include "io/Notifier.h"

#include <cstdio>

namespace ovrel {

void StderrNotifier::Message(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

namespace {
StderrNotifier g_stderr_notifier;
Notifier* g_default_notifier = &g_stderr_notifier;
}  // namespace

Notifier& DefaultNotifier() { return *g_default_notifier; }

void SetDefaultNotifier(Notifier* notifier) {
    g_default_notifier = notifier ? notifier : &g_stderr_notifier;
}

}  // namespace ovrel
