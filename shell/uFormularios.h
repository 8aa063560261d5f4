#pragma once
// The program's forms, created once in their fixed order and kept for the run.

// The data module, whose connection starts attaching on a worker thread. It
// may run before the application object exists; CrearVentanaPrincipal runs it
// when it has not run.
void IniciarConexion();
// The main window.
void CrearVentanaPrincipal();
// The screens not built yet, in their order. The main window comes before the
// screens because each asks it for its help text when created.
void CrearPantallas();
// Data module, main window, then every screen.
void CrearFormularios();
// Frees the screens, then the main window (which frees the data module).
void LiberarFormularios();
