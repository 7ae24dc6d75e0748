#pragma once

#include "support/TestDatabase.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>

#include <functional>

#include <unzip.h>
#include <zip.h>

// Workbook packages as a hostile or broken file would make them, for the tests of their reading.
namespace HostileWorkbook {

using Parts = QList<QPair<QByteArray, QByteArray>>; // name, contents

// The parts of a package of the code-table converter's sheet ("NOVO EMENTÁRIO 2020", the part
// `sheet`) with the shared strings given.
inline Parts converterParts(const QByteArray& sheet,
                            const QByteArray& sharedStrings = "<sst><si><t>1.1.0</t></si></sst>")
{
    return {
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"urn:r\"><sheets><sheet name=\"NOVO EMENTÁRIO 2020\" r:id=\"rId1\"/></sheets>"
         "</workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"urn:x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"urn:x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "</Relationships>"},
        {"xl/sharedStrings.xml", sharedStrings},
        {"xl/worksheets/sheet1.xml", sheet},
    };
}

// A package of those parts, deflated.
inline bool write(const QString& path, const Parts& parts)
{
    QFile::remove(path);
    zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    bool ok = z != nullptr;
    for (const auto& [name, contents] : parts) {
        zip_fileinfo info{};
        ok = ok &&
             zipOpenNewFileInZip64(z, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1) ==
                 ZIP_OK &&
             zipWriteInFileInZip(z, contents.constData(), unsigned(contents.size())) == ZIP_OK &&
             zipCloseFileInZip(z) == ZIP_OK;
    }
    if (z)
        zipClose(z, nullptr);
    return ok;
}

// A package of the converter's sheet whose part `liar` (when not empty) says in the archive that it
// inflates to `declared` bytes, whatever it holds. The parts are deflated once, then copied as they
// are with the sizes the archive should state.
inline bool package(const QString& path, const QByteArray& sheet,
                    const QByteArray& sharedStrings = "<sst><si><t>1.1.0</t></si></sst>",
                    const QByteArray& liar = QByteArray(), quint64 declared = 0)
{
    QFile::remove(path);
    const QString honest = path + QStringLiteral(".honesto");
    if (!write(honest, converterParts(sheet, sharedStrings)))
        return false;

    unzFile u = unzOpen64(QFile::encodeName(honest).constData());
    zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    bool ok = u && z;
    for (int r = ok ? unzGoToFirstFile(u) : UNZ_END_OF_LIST_OF_FILE; ok && r == UNZ_OK; r = unzGoToNextFile(u)) {
        char name[256];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(u, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        int method = 0, level = 0;
        QByteArray compressed;
        ok = unzOpenCurrentFile2(u, &method, &level, 1) == UNZ_OK;
        char buffer[65536];
        int n = 0;
        while (ok && (n = unzReadCurrentFile(u, buffer, sizeof buffer)) > 0)
            compressed.append(buffer, n);
        unzCloseCurrentFile(u);
        zip_fileinfo zi{};
        ok = ok &&
             zipOpenNewFileInZip2_64(z, name, &zi, nullptr, 0, nullptr, 0, nullptr, method, level, 1, 1) == ZIP_OK &&
             zipWriteInFileInZip(z, compressed.constData(), unsigned(compressed.size())) == ZIP_OK &&
             zipCloseFileInZipRaw64(z, !liar.isEmpty() && QByteArray(name) == liar ? declared : info.uncompressed_size,
                                    info.crc) == ZIP_OK;
    }
    if (u)
        unzClose(u);
    if (z)
        zipClose(z, nullptr);
    QFile::remove(honest);
    return ok;
}

// The converter's legacy workbook, tests/statements/fixtures/RECEITA_2020.xls (BIFF8, its workbook
// stream from the file's first sector on); empty when it cannot be read.
inline QByteArray legacyFixture()
{
    QFile fixture(TestDatabase::testsPath(QStringLiteral("statements/fixtures/RECEITA_2020.xls")));
    return fixture.open(QIODevice::ReadOnly) ? fixture.readAll() : QByteArray();
}

// The four bytes that start a record of a legacy workbook.
inline QByteArray recordHeader(quint16 type, quint16 length)
{
    char header[4];
    qToLittleEndian<quint16>(type, header);
    qToLittleEndian<quint16>(length, header + 2);
    return QByteArray(header, 4);
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The legacy workbook with every record of that type and length changed by `alter`, which gets the
// record's data: what a few bytes of a hostile file can declare. False when the fixture holds no such
// record.
inline bool legacy(const QString& path, quint16 type, quint16 length, const std::function<void(char*)>& alter)
{
    QByteArray bytes = legacyFixture();
    const QByteArray record = recordHeader(type, length);
    int found = 0;
    for (qsizetype at = bytes.indexOf(record); at >= 0; at = bytes.indexOf(record, at + 4), ++found)
        alter(bytes.data() + at + 4);
    return found > 0 && writeBytes(path, bytes);
}

// The legacy workbook whose every sheet declares 65536 rows of 256 columns.
inline bool legacyDeclaringEveryCell(const QString& path)
{
    return legacy(path, 0x0200, 14, [](char* d) {
        qToLittleEndian<quint32>(65536, d + 4);
        qToLittleEndian<quint16>(256, d + 10);
    });
}

// The legacy workbook with each sheet's DIMENSIONS record (14 bytes in this BIFF8 file) written in the
// older 10-byte layout, declaring one row of one column, and each SETUP record's flags at 256. Read by
// its version, the record's rows are its column words (65536) and its columns the two bytes past its end,
// which the library takes from the record it read before: SETUP's flags. An empty record of a type nothing
// reads fills the 4 bytes given up, so every other record stays where it was.
inline bool legacyWithShortDimensions(const QString& path)
{
    QByteArray bytes = legacyFixture();
    const QByteArray setup = recordHeader(0x00A1, 34);
    for (qsizetype at = bytes.indexOf(setup); at >= 0; at = bytes.indexOf(setup, at + 4))
        qToLittleEndian<quint16>(256, bytes.data() + at + 4 + 10);
    const QByteArray dimensions = recordHeader(0x0200, 14);
    int found = 0;
    for (qsizetype at = bytes.indexOf(dimensions); at >= 0; at = bytes.indexOf(dimensions, at + 4), ++found) {
        char older[10] = {};
        qToLittleEndian<quint16>(1, older + 6); // rows 0 to 0, columns 0 to 1
        bytes.replace(at, 18, recordHeader(0x0200, 10) + QByteArray(older, 10) + recordHeader(0x0FFF, 0));
    }
    return found > 0 && writeBytes(path, bytes);
}

// The legacy workbook without DIMENSIONS records (each one's type changed to one nothing reads) and the
// first cell of each sheet moved to row `row`, column `column` (from 0): the library then sizes each
// sheet by that cell.
inline bool legacyWithoutDimensions(const QString& path, quint16 row, quint16 column)
{
    QByteArray bytes = legacyFixture();
    int moved = 0;
    bool inSheet = false;
    bool sheetMoved = false;
    for (qsizetype at = 512; at + 4 <= bytes.size();) {
        const quint16 type = qFromLittleEndian<quint16>(bytes.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + at + 2);
        if (type == 0 && length == 0)
            break;
        if (type == 0x0809) {
            inSheet = at > 512;
            sheetMoved = false;
        } else if (type == 0x0200) {
            qToLittleEndian<quint16>(0x0FFF, bytes.data() + at);
        } else if (inSheet && !sheetMoved && (type == 0x00FD || type == 0x0203 || type == 0x027E)) {
            qToLittleEndian<quint16>(row, bytes.data() + at + 4);
            qToLittleEndian<quint16>(column, bytes.data() + at + 6);
            sheetMoved = true;
            ++moved;
        }
        at += 4 + length;
    }
    return moved > 0 && writeBytes(path, bytes);
}

} // namespace HostileWorkbook
