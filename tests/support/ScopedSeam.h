#pragma once

// Installs a process-wide seam (DialogSeam, DesktopSeam, ComandoTela::Backend, ReportViewer) for
// the length of a scope and puts back the one it replaced, so a test never leaves its recording
// seam behind for the next, however it ends. A seam that installs itself holds one as a member.
template <class Seam> class ScopedSeam
{
public:
    explicit ScopedSeam(Seam& seam) : m_previous(Seam::install(&seam)) {}
    ~ScopedSeam() { Seam::install(m_previous); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Seam* m_previous;
};
