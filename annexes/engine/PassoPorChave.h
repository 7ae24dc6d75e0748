#pragma once

class FbStatement;

// A statement's rows walked beside another walk in the same order of an integer key (the first
// column, never null: the commitment's PKEMP of a statement grouped by it and read through its
// index). The caller asks for each key of its own walk in ascending order; the rows of smaller keys
// are passed over, so both are read once, without a sort and without a lookup by key.
class PassoPorChave
{
public:
    // `consulta` already executed; it stays the caller's and must outlive this.
    explicit PassoPorChave(FbStatement& consulta);

    // Whether the statement has a row of `chave`, now current. Keys asked for must not go down.
    bool chega(int chave);
    const FbStatement& linha() const { return m_consulta; }

private:
    FbStatement& m_consulta;
    bool m_temLinha = false;
    bool m_lida = false;
    int m_chave = 0;
};
