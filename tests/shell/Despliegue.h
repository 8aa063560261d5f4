#pragma once
// A small deployment in a temporary folder: program file, configuration
// document, ini file, pictures and icons, as the main window reads them.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class Despliegue {
public:
    Despliegue();
    ~Despliegue();

    QString Ruta(const QString& relativa) const { return FDir.filePath(relativa); }
    void Escribir(const QString& relativa, const QByteArray& bytes) const;
    void Borrar(const QString& relativa) const;
    // A configuration document from the standard one with replacements applied.
    static QByteArray Directorios(const QByteArray& fondo = "C:\\Veq\\Imagenes\\fondo.png",
                                  const QByteArray& cabecera = "   ");
    static QByteArray Veq(const QByteArray& directorios = Directorios(), const QByteArray& menu = Menu());
    static QByteArray Menu();
    // A tree element (menu or organisation chart) holding one chain of `niveles`
    // entries, each in the SubMenu of the one before; ids count from 1.
    static QByteArray Anidado(const QByteArray& arbol, int niveles);

private:
    QTemporaryDir FDir;
};
