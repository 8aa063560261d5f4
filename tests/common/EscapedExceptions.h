#pragma once
// What the test application object saw of exceptions in this run.

namespace veq::test {

// Exceptions that reached QApplication::notify, i.e. unwound through Qt's
// frames; each one also fails the test that was running.
int ExceptionsThroughNotify();

} // namespace veq::test
