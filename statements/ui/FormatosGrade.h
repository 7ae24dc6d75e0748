#pragma once

// How the statements' grids show and take their columns: amounts with thousands points and two
// decimals after the comma, dates typed through the day/month/year mask.
inline constexpr const char* kFormatoValor = "#,0.00;-#,0.00";
inline constexpr const char* kMascaraData = "99/99/9999";
