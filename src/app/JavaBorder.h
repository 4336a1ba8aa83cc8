#pragma once

#include <functional>

// The rules that every native method of the activity keeps (docs/java.md). It runs on the library's thread, and what
// it reports to the scripts while the library is itself calling Java waits until the activity calls again from
// outside, at the latest for the start of the next frame, so that no script runs in the middle of the library's own
// work. The scripts hear the reports in the order that they came.
namespace kestar::java {

// The thread that first starts the library is its thread from then on. False on any other.
bool claimThread();

// False, with a log line, on a thread that is not the library's. Before start any thread may ask.
bool onLibraryThread(const char* method);

// A report for the scripts: it runs now, after those that wait, or waits itself while a call into Java is under way.
// The step holds its arguments by value. Before start, on another thread and after shutdown it is dropped.
void report(const char* method, std::function<void()> step);

// A report that Java waits on for the answer, which cannot wait: after those that wait, or, inside a call into Java,
// false with a log line. It answers false too wherever a report is dropped.
bool ask(const char* method, const std::function<bool()>& step);

// The step waits, as a report held back.
void holdBack(std::function<void()> step);

// Each frame starts with what waits. False, with a log line, when no frame may start: inside a call into Java.
bool startFrame(const char* method);

}  // namespace kestar::java
