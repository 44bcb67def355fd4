// Runs a fuzz target over files without a fuzzing engine: every file named, and every file of
// every folder named, once, in name order. A corpus of seeds (and of inputs that once found a
// fault) thereby stays an ordinary test of the reader.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

bool runFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    std::printf("%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                           size_t(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int files = 0;
    bool ok = argc > 1;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            const QFileInfoList entries =
                QDir(path).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
            if (entries.isEmpty()) {
                std::fprintf(stderr, "no files in %s\n", qPrintable(path));
                ok = false;
            }
            for (const QFileInfo &entry : entries) {
                ok = runFile(entry.filePath()) && ok;
                ++files;
            }
        } else {
            ok = runFile(path) && ok;
            ++files;
        }
    }
    std::printf("%d inputs\n", files);
    return ok ? 0 : 1;
}
