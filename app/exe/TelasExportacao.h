#pragma once

// Registers the export screens with the main window's screen registry. Call it once at start,
// before the main window is created (its commands are enabled only for registered screens).
void registraTelasExportacao();
