#pragma once

// Date routines shared by every part of the program.

// Day number of the last day of the month (28..31).
int ultimoDiaMes(unsigned short mes, unsigned short ano);
bool anoBissexto(int ano);
