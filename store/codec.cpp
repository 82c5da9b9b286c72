/*
 * Builds the scrambled copy in a buffer of the input's length and writes every unit by XOR, so no
 * unit stays uninitialized.
 */
#include "store/codec.h"

namespace store {

QString Scramble(const QString& text) {
    QString result(text.size(), Qt::Uninitialized);
    const QChar* in = text.constData();
    QChar* out = result.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        out[i] = QChar(char16_t(in[i].unicode() ^ kScrambleKey));
    }
    return result;
}

}  // namespace store
