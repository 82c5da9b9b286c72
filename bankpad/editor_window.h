#pragma once

#include <QList>
#include <QWidget>
#include <array>
#include <functional>

#include "bank/chapters.h"
#include "bank/questions.h"
#include "bank/search.h"
#include "services/services.h"
#include "store/failure.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace widgets {
class ChoiceList;
class SearchStrip;
}  // namespace widgets

namespace bankpad {

enum class InfoPage;
class ImportProgress;
struct ImportReport;

// The editor's one window: chapters, the questions of a chapter, one question
// with its answer, the course name and the spreadsheet import.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditorWindow(services::Services& services, QWidget* parent = nullptr);

    // Refills the chapter lists and the course name from the bank.
    void add_zj();
    // Shows the question selected by the chapter and question lists.
    void ShowTM();

    static QString TemplateFileName() { return QStringLiteral("试题批量导入模板.xls"); }

    // How CommandImportFile asks for a file (a file dialog unless replaced):
    // given the folder to start in, the chosen path or empty.
    using FileChooser = std::function<QString(QWidget* parent, const QString& folder)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void chooseChapter();
    void chooseQuestion();
    void clearQuestionPanel();
    void clearAnswerMarks();
    void showPanels(bool single, bool trueFalse, bool multiple);
    void saveCourseName();
    // "清空题库…": asks, then empties the bank unless a client has it open.
    void emptyBank();
    // "撤销导入…": lists the imports, newest first, and undoes the newest after
    // a question naming what goes.
    void undoImport();
    void importBank();
    void importChosenFile();
    void showFound(const bank::Found& found);
    void offerReport(const QString& importedFile, const QString& message, const QString& csv);
    void showImportFailure(const store::Failure& failure);
    // Runs an import with the window's progress display, everything that
    // writes disabled and the user's input blocked.
    store::Result<ImportReport> runImport(
        const std::function<store::Result<ImportReport>(ImportProgress&)>& import);
    QList<QWidget*> writingControls() const;
    void openInfo(InfoPage page, bool topLeft = false, bool centred = false);

    services::Services& services_;

    QListWidget* chapterIdColumn_;                     // chapter ids
    QListWidget* chapterNameColumn_;                   // names
    QListWidget* descriptionColumn_;                   // descriptions
    widgets::ChoiceList* chapterList_;                 // chapter lines
    QLineEdit* courseName_;                            // Text1
    QGroupBox* questionEditor_;                        // Frame2
    QListWidget* numberColumn_;                        // question numbers
    QListWidget* typeColumn_;                          // types
    widgets::ChoiceList* questionList_;                // question lines
    QPlainTextEdit* stem_;                             // Text9
    QGroupBox* singleFrame_;                           // Frame3
    QGroupBox* trueFalseFrame_;                        // Frame4
    QGroupBox* multipleFrame_;                         // Frame5
    std::array<QRadioButton*, 5> singleOptions_{};     // Option2(0..4)
    std::array<QPlainTextEdit*, 5> singleTexts_{};     // Text4(0..4)
    std::array<QRadioButton*, 2> trueFalseOptions_{};  // Option3(0..1)
    std::array<QPlainTextEdit*, 2> trueFalseTexts_{};  // Text5(0..1)
    std::array<QCheckBox*, 5> multipleOptions_{};      // Check1(0..4)
    std::array<QPlainTextEdit*, 5> multipleTexts_{};   // Text6(0..4)
    QButtonGroup* singleGroup_;
    QButtonGroup* trueFalseGroup_;
    QPushButton* saveCourse_;        // Image3
    QPushButton* importButton_;      // Image2
    QPushButton* importFileButton_;  // CommandImportFile
    QPushButton* emptyBank_;         // CommandEmptyBank
    QPushButton* undoImport_;        // CommandUndoImport
    FileChooser chooseFile_;
    widgets::SearchStrip* search_;  // SearchBox, SearchResults above List7
    QString lastImportFolder_;      // in this run only; nothing is kept between runs
    QLabel* progressText_;          // Label1
    QProgressBar* progressBar_;
    // What the lists show, line i for line i: the chapters, and the questions
    // of the chosen chapter.
    std::vector<bank::Chapter> chapters_;
    std::vector<bank::QuestionLine> questions_;
    bool importing_ = false;
    bool closeWithoutAsking_ = false;
};

}  // namespace bankpad
