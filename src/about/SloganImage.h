#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

// Shows the slogan picture at its own size from the top left corner, neither stretched
// nor centred; whatever the picture does not cover shows the parent's colour. The JPEG
// is decoded the first time the picture is drawn. A damaged or missing file leaves the
// area blank.
class SloganImage : public QWidget {
    Q_OBJECT
public:
    explicit SloganImage(QWidget* parent = nullptr);

    // The JPEG file shown: the built-in slogan unless another is set.
    void setSource(const QString& path);
    // The decoded picture, decoding it now if that has not happened yet; null when
    // the file cannot be read or decoded.
    const QImage& picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString source_;
    std::optional<QImage> picture_;
};
