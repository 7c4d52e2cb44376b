#pragma once

#include <QList>
#include <QString>

#include <utility>

// Texts that try to break a row: every ASCII character, row and field markers, encoded forms,
// line breaks, emoji and right-to-left text.
inline QList<std::pair<const char*, QString>> hostileTexts()
{
    QString ascii;
    for (int c = 0; c < 128; ++c)
        ascii += QChar(c);
    return {
        {"every ascii character", ascii},
        {"greater-than", QStringLiteral("a > b")},
        {"end of row", QStringLiteral("x</row>y")},
        {"start of row", QStringLiteral("<row>")},
        {"hidden field", QStringLiteral("<Task_ID==1><Done==5>")},
        {"field marker alone", QStringLiteral("<Task_ID==")},
        {"encoded less-than", QStringLiteral("&lt;")},
        {"encoded forms nested", QStringLiteral("&amp;lt; &&gt; &amp")},
        {"encoded amp twice", QStringLiteral("&amp;lt;&amp;amp;")},
        {"cr lf", QStringLiteral("one\r\ntwo\r\n")},
        {"cr lf and separator",
         QStringLiteral("a\r\n**************************************************\r\nb")},
        {"emoji", QStringLiteral("Plan 🚀👍🏽 done")},
        {"right to left", QStringLiteral("مشروع جديد עברית")},
        {"empty", QString()},
    };
}
