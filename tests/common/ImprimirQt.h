#pragma once
// How a failing check shows Qt's texts: a QString as its text between quotes,
// and so a QStringList or any container of them element by element, instead
// of the bytes of its characters. The tests' build includes this in every
// test source (tests/CMakeLists.txt).
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
