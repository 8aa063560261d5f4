#pragma once
// Creating dialect-1 Firebird databases from SQL scripts, for tests, the sample
// deployment and benchmarks. Not part of the viewer.
#include <stdexcept>
#include <string>
#include <vector>

namespace veq::mkdb {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The statements of a script: ';' ends one outside quotes and comments;
// "SET TERM x ;" changes the terminator, as isql does.
std::vector<std::string> SplitStatements(const std::string& script);

struct Options {
    bool ReadOnly = false;        // flag the finished database read-only
    int PageSize = 8192;
    std::string User = "SYSDBA";
};

// Creates (replacing) the database file and runs the scripts in order; each
// script is UTF-8 text, stored as Windows-1252. DDL is committed statement by
// statement, data in one transaction up to the next DDL or COMMIT.
// Raises Error naming the statement that failed; no file is left then.
void CreateDatabase(const std::string& path, const std::vector<std::string>& scripts, const Options& options = {});

// Reads a whole file; raises Error when it cannot.
std::string ReadScript(const std::string& path);

} // namespace veq::mkdb
