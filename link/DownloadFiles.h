#pragma once
// The download files of a compile, one framed part each (without its code), in the folder
// "compile" of the data root, where the host picks them up. A file is replaced only when it has
// been written whole: a failed write leaves the old file and reports "<path>打开失败".

#include <QString>

// "compile/codefile.bin" (program), "compile/modbusfile.bin" (Modbus tables; empty when the
// part cannot be built, `message` then names the table and command, and the write still counts
// as done), "compile/commfile.bin" (comments), "compile/elemInitfile.bin" (element initial
// values), "compile/CONFIG.bin" (configuration). On failure `message` receives the text.
bool writeCodeFile(QString &message);
bool writeModbusFile(QString &message);
bool writeCommentFile(QString &message);
bool writeElemInitFile(QString &message);
bool writeConfigFile(QString &message);
// "compile/Macro.bin" (function blocks): the builder's text, or "compile/Macro.bin 打开失败".
bool writeMacroFile(QString &error);

// The five files in this order, then the function-block file when the project has function
// blocks; stops at the first failure with its text in `message`.
bool writeDownloadFiles(bool withFunctionBlocks, QString &message);

// A compile the program may end before it is done (batch mode on SIGINT or SIGTERM): from
// recordDownloadFiles() on, every file committed is noted; keepDownloadFiles() makes them the
// compile's outcome (the notes are dropped and no longer taken). withdrawDownloadFiles(), from
// any thread, waits for a file being written, removes the noted files and holds every later
// write until the program ends (it is meant for the last moment before the program ends): the
// files a cut-short compile replaced are gone, the ones it had not reached are as they were.
void recordDownloadFiles();
void keepDownloadFiles();
void withdrawDownloadFiles();
