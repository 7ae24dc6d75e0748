#pragma once

// Registers the screens of the other subsystems with the main window's registry.
void registraTelas();
