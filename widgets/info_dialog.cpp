/*
 * Builds an information window: a text browser showing the given HTML fills a vertical layout.
 */
#include "widgets/info_dialog.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace widgets {

InfoDialog::InfoDialog(const QString& objectName, const QString& title, const QString& html,
                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(title);
    auto* text = new QTextBrowser(this);
    // A fixed object name, the same in every such window, so the browser can be looked up by name.
    text->setObjectName(QStringLiteral("Text1"));
    text->setHtml(html);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // Starting size in pixels; the layout stretches the browser to fill it.
    resize(620, 440);
}

}  // namespace widgets
