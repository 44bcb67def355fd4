// The registry store: a root's REGEDIT4 file, read as the programs' registry calls read it and
// walked key by key. A change then rewrites the file, which must keep every key and value. The
// text the store writes for what it read must also read back to the same text.
#include "FuzzMachine.h"
#include "Platform.h"
#include "Registry.h"
#include "RegistryStore.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Every key and value below `key`, one line each, as far down as `depth` steps.
void walk(win::HKEY key, const QString &path, int depth, QStringList &out)
{
    win::RegValue value;
    QString name;
    for (win::DWORD i = 0; win::RegEnumValue(key, i, name, value) == win::ERROR_SUCCESS; ++i)
        out << path + u'=' + name + u':' + QString::number(value.type) + u':' + value.text +
                   QString::number(value.number) + QString::fromLatin1(value.bytes.toHex());
    if (depth == 0)
        return;
    for (win::DWORD i = 0; win::RegEnumKeyEx(key, i, name) == win::ERROR_SUCCESS; ++i) {
        out << path + u'\\' + name;
        win::HKEY sub{};
        if (win::RegOpenKeyEx(key, name, 0, win::KEY_READ, sub) == win::ERROR_SUCCESS) {
            walk(sub, path + u'\\' + name, depth - 1, out);
            win::RegCloseKey(sub);
        }
    }
}

QStringList contents()
{
    QStringList out;
    walk(win::HKEY_CURRENT_USER, QStringLiteral("HKEY_CURRENT_USER"), 16, out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) { platform::initialise(program); });
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString host = platform::registry::hostFile(win::HKEY_CURRENT_USER);
    QDir().mkpath(QFileInfo(host).path());
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    platform::registry::reset();

    const QStringList before = contents();
    win::HKEY key{};
    if (win::RegCreateKeyEx(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Fuzz Added Key"), 0,
                            win::KEY_ALL_ACCESS, key) == win::ERROR_SUCCESS) {
        win::RegSetValueEx(key, QStringLiteral("Added"), win::REG_SZ, QStringLiteral("value"));
        win::RegCloseKey(key);
        win::RegDeleteKey(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Fuzz Added Key"));
        platform::registry::reset();
        // Deleting the key also drops "Software" when the change created it, which the walk
        // would not find before; whatever was there before must be there still.
        QStringList after = contents();
        after.removeAll(QStringLiteral("HKEY_CURRENT_USER\\Software"));
        QStringList expected = before;
        expected.removeAll(QStringLiteral("HKEY_CURRENT_USER\\Software"));
        fuzz::expectSame("the registry after a rewrite", expected.join(u'\n'), after.join(u'\n'));
    }

    const QString root = QStringLiteral("HKEY_CURRENT_USER");
    const platform::registry::ParsedFile parsed =
        platform::registry::parseRegedit4(platform::textfile::decode(bytes), root);
    if (parsed.valid) {
        const QString first = platform::registry::writeRegedit4(parsed.root, root);
        const platform::registry::ParsedFile again = platform::registry::parseRegedit4(first, root);
        if (!again.valid)
            fuzz::mismatch("the written registry text does not read back", first, {});
        fuzz::expectSame("the registry text", first,
                         platform::registry::writeRegedit4(again.root, root));
    }
    return 0;
}
