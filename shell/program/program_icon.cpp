#include "shell/program/program_icon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace klyuchik::qt {

namespace {

std::vector<QImage> ReadPictures() {
    std::vector<QImage> pictures;
    for (int size : kProgramIconSizes) {
        // Read as PNG without guessing: guessing the format first loads every image plugin, at a
        // cost larger than the reading. The windows carry every size, so all are read anyway.
        QImageReader reader(
            QStringLiteral(":/icons/%1x%1/io.github.klyuchik.Klyuchik.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        pictures.push_back(reader.read());
    }
    return pictures;
}

QIcon IconOf(std::vector<QImage> pictures) {
    QIcon icon;
    for (QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(std::move(picture)));
    return icon;
}

}  // namespace

QIcon LoadProgramIcon() {
    return IconOf(ReadPictures());
}

ProgramIconReader::ProgramIconReader()
    : thread_([this] {
          // A picture that cannot be read leaves the icon without it, as on the GUI thread; a
          // failure to allocate leaves the program without an icon rather than ending it.
          try {
              pictures_ = ReadPictures();
          } catch (...) {
              pictures_.clear();
          }
      }) {}

ProgramIconReader::~ProgramIconReader() {
    if (thread_.joinable())
        thread_.join();
}

QIcon ProgramIconReader::Icon() {
    return IconOf(TakePictures());
}

std::vector<QImage> ProgramIconReader::TakePictures() {
    if (thread_.joinable())
        thread_.join();
    return std::move(pictures_);
}

}  // namespace klyuchik::qt
