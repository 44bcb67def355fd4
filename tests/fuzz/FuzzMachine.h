#pragma once

// The private machine a fuzz target reads its inputs on: a temporary folder that stands for
// drive C: and holds the system root, a program folder and the XDG folders, started once per
// process under a headless QApplication. No input can start a program (every start is refused)
// or reach the desktop, and every message box or modal window is put away as Escape would, so
// a reader that reports a bad file reports it to nobody and goes on.
//
// Readers that take a path get the input written to a file of the machine first, so the bytes
// go through the very call the programs make.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace fuzz {

// Starts the machine on the first call; `reset` (given the host path of the program under
// test) puts the program's state back to its start values, once now and again on every later
// call, so that each input starts from the same state.
void begin(const std::function<void(const QString &programPath)> &reset);

// Host paths of the machine's parts.
QString hostC();
QString hostApp(); // the program folder (C:\PICTAVO)

// The input's bytes.
QByteArray bytesOf(const uint8_t *data, size_t size);

// Writes bytes to a file of the machine (a Windows path on C:, its folders made) and returns
// that path. The file is replaced whole.
QString put(const QString &windowsPath, const QByteArray &bytes);
// The bytes of a file of the machine; empty when it is missing.
QByteArray contentsOf(const QString &windowsPath);
// Removes a file of the machine, if it is there.
void remove(const QString &windowsPath);

// Reads the bytes and writes what was read (`readAndWrite`, from the state `reset` puts back),
// then does the same with what was written: the second writing must be the first. An empty
// first writing (a file the reader refused) is not compared.
void expectStableRewrite(const char *what,
                         const std::function<void(const QString &programPath)> &reset,
                         const std::function<QByteArray(const QByteArray &)> &readAndWrite,
                         const QByteArray &bytes);

// A round trip that did not come back the same: prints both sides and aborts, so the fuzzing
// engine keeps the input as a finding and a corpus run fails.
[[noreturn]] void mismatch(const char *what, const QString &first, const QString &second);
void expectSame(const char *what, const QString &first, const QString &second);
void expectSame(const char *what, const QByteArray &first, const QByteArray &second);

} // namespace fuzz
