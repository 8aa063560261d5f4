/*
 * Loads the Firebird client, creates the database under a temporary name and runs each script's
 * statements through a Session, which holds one attachment and at most one open transaction.
 * SplitStatements reads the text once: it skips comments, copies quoted text whole, and ends a
 * statement at the current terminator, which SET TERM can change. Session commits around every DDL
 * statement and keeps data statements together in one transaction until the next DDL, COMMIT or
 * detach. CreateDatabase can reattach to flag the file read-only, then renames it over the target;
 * any exception removes the temporary file.
 */
#include "tools/mkdb/MkDb.h"

#include "driver/FbClient.h"
#include "platform/core/QuitSignals.h"
#include "driver/FbStatus.h"
#include "platform/core/Cp1252.h"

#include <firebird/Interface.h>

#include <QString>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Firebird;

namespace veq::mkdb {

namespace {

// Matches word, which is given in upper case, at pos without regard to case, and only as a whole
// word. For example, "set term" matches "SET" at 0, but "SETTING" does not.
bool startsWithWord(const std::string& s, size_t pos, const char* word)
{
    size_t i = 0;
    for (; word[i]; ++i)
        if (pos + i >= s.size() || std::toupper(static_cast<unsigned char>(s[pos + i])) != word[i])
            return false;
    return pos + i >= s.size() || std::isspace(static_cast<unsigned char>(s[pos + i]));
}

std::string trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Returns the text up to the first whitespace, in upper case. It is empty when stmt starts with
// whitespace, which cannot happen after the trim in SplitStatements.
std::string upperWord(const std::string& stmt)
{
    std::string w;
    for (char c : stmt) {
        if (std::isspace(static_cast<unsigned char>(c)))
            break;
        w += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return w;
}

// A statement whose first word is one of these runs in a transaction of its own.
bool isDdl(const std::string& stmt)
{
    const std::string w = upperWord(stmt);
    return w == "CREATE" || w == "ALTER" || w == "DROP" || w == "RECREATE" || w == "DECLARE" || w == "GRANT"
        || w == "REVOKE" || w == "COMMENT";
}

class Session {
public:
    Session(IMaster* master, IAttachment* att) : FMaster(master), FAtt(att), FSt(master) {}
    // On the exception path, an open transaction is rolled back and the attachment dropped, with
    // neither status checked. After a successful detach both pointers are null, so nothing is
    // done.
    ~Session()
    {
        if (FTra) {
            FSt.init();
            FTra->rollback(&FSt);
        }
        if (FAtt) {
            FSt.init();
            FAtt->detach(&FSt);
        }
    }

    void run(const std::string& stmt)
    {
        const std::string word = upperWord(stmt);
        // A bare COMMIT is never sent to the server; it only commits the current transaction, if
        // there is one.
        if (word == "COMMIT") {
            commit();
            return;
        }
        const bool ddl = isDdl(stmt);
        // Pending data is committed first, so the DDL starts in a fresh transaction. The commit
        // after it then makes its effect visible to the statements that follow.
        if (ddl)
            commit();
        if (!FTra) {
            FSt.init();
            FTra = FAtt->startTransaction(&FSt, 0, nullptr);
            check("start a transaction");
        }
        // Script text is UTF-8; it is re-encoded to Windows-1252 before execution, to match the
        // NONE character set given at attach time.
        const QByteArray bytes = EncodeCp1252(QString::fromUtf8(stmt.data(), int(stmt.size())));
        FSt.init();
        // The 1 is the SQL dialect. No parameters are passed and no result set is read.
        FAtt->execute(&FSt, FTra, unsigned(bytes.size()), bytes.constData(), 1, nullptr, nullptr, nullptr, nullptr);
        check(stmt);
        if (ddl)
            commit();
    }

    void commit()
    {
        // Does nothing when no transaction is open, so run and detach can call it freely.
        if (!FTra)
            return;
        FSt.init();
        FTra->commit(&FSt);
        check("COMMIT");
        // Cleared only after a successful commit. If the commit fails, check throws with FTra
        // still set, and the destructor then rolls it back.
        FTra = nullptr;
    }

    void detach()
    {
        commit();
        FSt.init();
        FAtt->detach(&FSt);
        check("detach");
        // Cleared so that the destructor does not detach a second time.
        FAtt = nullptr;
    }

private:
    void check(const std::string& what)
    {
        if (FSt.failed()) {
            // A long statement is cut to 400 characters plus "..." in the message.
            std::string shown = what.size() > 400 ? what.substr(0, 400) + "..." : what;
            throw Error(fb::StatusText(FMaster, &FSt) + "\nStatement: " + shown);
        }
    }

    IMaster* FMaster;
    IAttachment* FAtt;
    ITransaction* FTra = nullptr;
    fb::Status FSt;
};

IMaster* client()
{
    std::string why;
    IMaster* master = fb::LoadClient("libfbclient.so.2", why);
    // Called right after the load, before the null check, so the tool's signal handling is
    // restored whether or not the load succeeded.
    ReclaimQuitSignals();
    if (!master)
        throw Error(why);
    return master;
}

IAttachment* attach(IMaster* master, const std::string& path, bool create, const Options& o, bool setReadOnly)
{
    fb::Status status(master);
    fb::Status* st = &status;
    // All the DPB calls share one status. An error from any of them is only seen through
    // st->failed() after the create or attach.
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st, isc_dpb_user_name, o.User.c_str());
    dpb->insertInt(st, isc_dpb_sql_dialect, 1);
    dpb->insertString(st, isc_dpb_lc_ctype, "NONE");
    if (create) {
        dpb->insertInt(st, isc_dpb_page_size, o.PageSize);
        dpb->insertInt(st, isc_dpb_force_write, 0); // built once, copied whole; no need to sync each page
    }
    if (setReadOnly)
        dpb->insertInt(st, isc_dpb_set_db_readonly, 1);
    IProvider* prov = master->getDispatcher();
    IAttachment* att = create
        ? prov->createDatabase(st, path.c_str(), dpb->getBufferLength(st), dpb->getBuffer(st))
        : prov->attachDatabase(st, path.c_str(), dpb->getBufferLength(st), dpb->getBuffer(st));
    // The builder and the provider are released before the result is looked at. Only a null
    // attachment throws; the status text is then included in the message.
    dpb->dispose();
    prov->release();
    ReclaimQuitSignals(); // the engine loaded: the tool's own handling of signals again
    std::string error;
    if (st->failed())
        error = fb::StatusText(master, st);
    if (!att)
        throw Error((create ? "cannot create " : "cannot attach ") + path + ": " + error);
    return att;
}

} // namespace

std::vector<std::string> SplitStatements(const std::string& script)
{
    std::vector<std::string> out;
    // The terminator starts as ';' and stays in effect across statements until a SET TERM changes
    // it.
    std::string term = ";";
    std::string cur;
    size_t i = 0;
    const size_t n = script.size();
    auto flush = [&] {
        std::string s = trim(cur);
        cur.clear();
        if (s.empty())
            return;
        // Handles a SET TERM statement, which is never output. For example, "SET TERM ^ ;" ends at
        // ';' and arrives here as "SET TERM ^", so term becomes "^". An empty rest leaves the
        // terminator unchanged.
        if (startsWithWord(s, 0, "SET") && startsWithWord(trim(s.substr(3)), 0, "TERM")) {
            std::string rest = trim(trim(s.substr(3)).substr(4));
            if (!rest.empty())
                term = rest;
            return;
        }
        out.push_back(s);
    };
    while (i < n) {
        const char c = script[i];
        // The comment is dropped up to, but not including, the newline; the newline itself is then
        // copied into cur.
        if (c == '-' && i + 1 < n && script[i + 1] == '-') {
            while (i < n && script[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            const size_t end = script.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
            // A block comment becomes a single space so the words around it stay apart. An
            // unclosed block comment runs to the end of the script.
            cur += ' ';
            continue;
        }
        // Quoted text is copied whole, quotes included; a doubled quote stays inside the string,
        // as in 'it''s'. An unclosed quote runs to the end of the script.
        if (c == '\'' || c == '"') {
            size_t j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            cur.append(script, i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        // Quotes and comments are consumed by the branches above, so a terminator inside them
        // never ends a statement.
        if (script.compare(i, term.size(), term) == 0) {
            // "SET TERM ^ ;" ends with the old terminator, which may be the new one's neighbour.
            i += term.size();
            flush();
            continue;
        }
        cur += c;
        ++i;
    }
    // Trailing text with no terminator after it still becomes the last statement.
    flush();
    return out;
}

std::string ReadScript(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void CreateDatabase(const std::string& path, const std::vector<std::string>& scripts, const Options& options)
{
    IMaster* master = client();
    // Built under a temporary name, so a failed or interrupted build leaves nothing.
    const std::string tmp = path + ".part";
    // Removes a .part file left over from an earlier failed or interrupted run.
    std::remove(tmp.c_str());
    try {
        {
            // The inner block destroys this Session before the read-only reattach opens the file
            // again.
            Session session(master, attach(master, tmp, true, options, false));
            for (const std::string& script : scripts)
                for (const std::string& stmt : SplitStatements(script))
                    session.run(stmt);
            session.detach();
        }
        if (options.ReadOnly) {
            // The read-only flag goes in a second attachment to the finished file.
            Session session(master, attach(master, tmp, false, options, true));
            session.detach();
        }
    } catch (...) {
        std::remove(tmp.c_str());
        throw;
    }
    // The result of chmod is not checked.
    chmod(tmp.c_str(), 0644); // readable by every user of the deployment
    // rename replaces any existing file at path; if it fails, the temporary file is removed.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw Error("cannot write " + path);
    }
}

} // namespace veq::mkdb
