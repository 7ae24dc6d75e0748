#pragma once

// Registers the screens of the resolution 012/2016 statements (RegistroTelas, by class name) and
// the report modules the statement list prints (RegistroImpressoes, by module name).
void registraTelasDemonstrativos();
