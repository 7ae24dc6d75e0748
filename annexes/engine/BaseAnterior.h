#pragma once

#include <functional>

class FbDatabase;

// The previous exercise's database of an annex run (annexes 3 and 4): how a module reaches it and
// whether it answers. A module that cannot reach it reads the values typed in for that year instead.
namespace BaseAnterior {

// Opens `conexao` when it is detached but knows its file; null when there is none to open.
std::function<FbDatabase*()> abertura(FbDatabase* conexao);
// The database `abre` gives when it answers a read of CADCLI; null on any failure to reach it.
FbDatabase* responde(const std::function<FbDatabase*()>& abre);

} // namespace BaseAnterior
