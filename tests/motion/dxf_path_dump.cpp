// Reads a DXF drawing, orders it into its path and writes the entity list (little-endian, as a
// graphic record holds it) to a file, for the ezdxf checker. Exit code 1 when the drawing does
// not read.
//     dxf_path_dump DRAWING OUT [--unbuilt]
#include "motion/CADReader.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: dxf_path_dump DRAWING OUT [--unbuilt]\n");
        return 2;
    }
    CADReader reader;
    if (!reader.readDxfFile(args.at(1)))
        return 1;
    if (!args.contains(QStringLiteral("--unbuilt")))
        reader.buildEntityPath();
    QSaveFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly))
        return 3;
    QDataStream s(&out);
    s.setByteOrder(QDataStream::LittleEndian);
    reader.writeCadEntities(s);
    return out.commit() ? 0 : 3;
}
