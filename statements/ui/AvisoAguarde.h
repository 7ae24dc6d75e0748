#pragma once

#include "app/ui/TelaAguardeVista.h"

#include <QApplication>
#include <QString>

#include <memory>

// The please-wait form for the length of a scope: created, captioned and shown at once, and freed
// however the scope ends. While it lives it is the process's telaAguardeVista.
class AvisoAguarde
{
public:
    explicit AvisoAguarde(const QString& texto) : m_tela(std::make_unique<TelaAguardeVista>(nullptr))
    {
        telaAguardeVista = m_tela.get();
        m_tela->setCaptionText(texto);
        m_tela->show();
        QApplication::processEvents();
    }
    ~AvisoAguarde()
    {
        if (telaAguardeVista == m_tela.get())
            telaAguardeVista = nullptr;
    }
    AvisoAguarde(const AvisoAguarde&) = delete;
    AvisoAguarde& operator=(const AvisoAguarde&) = delete;

private:
    std::unique_ptr<TelaAguardeVista> m_tela;
};
