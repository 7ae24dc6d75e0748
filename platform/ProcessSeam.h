#pragma once

// A process-wide service the program replaces at start and tests replace while they run: the
// dialogs, the desktop, the screen-command backend and the report viewer. `Seam` derives from
// ProcessSeam<Seam>; its source file defines `fallback()`, the one that answers while none is
// installed, and its header declares that specialisation below the class.
template <class Seam> class ProcessSeam
{
public:
    // The installed seam; the fallback while none is.
    static Seam& current() { return s_installed ? *s_installed : fallback(); }
    // Installs `seam` (not owned); nullptr restores the fallback. Returns the seam it replaces
    // (nullptr for the fallback), which the caller installs again when it is done.
    static Seam* install(Seam* seam)
    {
        Seam* previous = s_installed;
        s_installed = seam;
        return previous;
    }

private:
    static Seam& fallback();
    static inline Seam* s_installed = nullptr;
};
