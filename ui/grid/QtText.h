#pragma once
// Texts between the plain-C++ logic (UTF-8 std::string) and the widgets (QString).

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace ovrel::ui {

inline QString ToQ(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQ(const QString& text) { return text.toStdString(); }
inline QStringList ToQList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& t : texts) list << ToQ(t);
    return list;
}
inline std::vector<std::string> FromQList(const QStringList& texts) {
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(texts.size()));
    for (const auto& t : texts) list.push_back(FromQ(t));
    return list;
}

}  // namespace ovrel::ui
