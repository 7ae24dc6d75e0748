#pragma once

#include <QString>

#include <utility>

// The program has been told to end (a logout or a shutdown sends SIGTERM, the main window is closed,
// another copy of the program ends and signals this one) while work may still be on the stack: a
// generation run lets events through, and the request arrives among them. The request is
// process-wide and is never taken back while the program lives.
//
// Long work looks at requested() where it can stop cleanly (before a file takes the place of an
// older one, before the next file begins), and the dialog seam asks the user nothing once a stop is
// requested: a question nobody can answer ends the work instead of being answered for the user.
class StopRequest
{
public:
    // Thrown where work meets the stop and cannot go on: a question the dialog seam refuses, a file
    // about to replace an older one. It carries what was interrupted, in the user's words.
    //
    // Not a std::exception on purpose: the handlers that turn errors into message boxes must not take
    // a stop for a failure. It travels to the run that ends (which drops the file it was writing) or
    // to the application's handler, and both only log it.
    class Interrupted
    {
    public:
        explicit Interrupted(QString what) : m_what(std::move(what)) {}
        const QString& what() const { return m_what; }

    private:
        QString m_what;
    };

    // Records the request; any thread may call it.
    static void request();
    static bool requested();
    // Forgets the request: for tests, which run many cases in one process.
    static void clear();

    // Throws Interrupted(what) when a stop has been requested.
    static void check(const QString& what);
};
