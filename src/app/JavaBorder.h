#pragma once

#include <functional>

// The rules that every native method of the activity keeps (docs/java.md). It runs on the library's thread, and what
// it reports to the scripts while the library is itself calling Java waits until the activity calls again from
// outside, at the latest for the start of the next frame, so that no script runs in the middle of the library's own
// work. The reports wait in one queue, in the order that they came, and whoever delivers them delivers them all, those
// that come while it does included: the scripts hear each once, in that order.
namespace kestar::java {

// The thread that first starts the library is its thread from then on. False on any other.
bool claimThread();

// False, with a log line, on a thread that is not the library's. Before start any thread may ask.
bool onLibraryThread(const char* method);

// A report for the scripts: it joins the queue, which is delivered now unless a call into Java is under way.
// The step holds its arguments by value. Before start, on another thread and after shutdown it is dropped.
void report(const char* method, std::function<void()> step);

// A report that Java waits on for the answer, which cannot wait: delivered in its place in the queue, or, inside a
// call into Java, false with a log line. It answers false too wherever a report is dropped.
bool ask(const char* method, const std::function<bool()>& step);

// The step joins the queue, as a report made inside a call into Java does.
void holdBack(std::function<void()> step);

// Each frame starts with what waits. False, with a log line, when no frame may start: inside a call into Java.
bool startFrame(const char* method);

}  // namespace kestar::java
