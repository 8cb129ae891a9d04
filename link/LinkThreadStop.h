#pragma once
// Ending a dialog's link thread when the dialog closes: the thread's own command is asked to end
// (the class's busy flag is cleared while that command holds it), then the thread gets a bounded
// wait. A thread that is still running after it is detached from its owner and deletes itself
// when it ends, so closing never blocks, and no port, USB lock or busy flag stays held: the
// thread releases them when it ends, and never the flag of a newer command.

class LinkThreadBase;

// Default bound of the wait: 25 waits of 200 ms.
inline constexpr int kLinkThreadStopBoundMs = 25 * 200;
// Bound for a serial link thread, which ends at the next poll of its wait (a few milliseconds).
inline constexpr int kSerialThreadStopBoundMs = 200;

// Returns true when the thread had ended within the bound (or was not running); false when it
// was detached to end on its own.
bool stopLinkThread(LinkThreadBase *thread, int boundMs = kLinkThreadStopBoundMs);

class LinkSharedState;

// Clears a link class's busy flag and sleeps 20 ms (through the clock) until no command of
// that class reports busy, at most `maxSteps` times. True when the link is idle.
bool waitLinkIdle(LinkSharedState &link, int maxSteps = kLinkThreadStopBoundMs / 20);
