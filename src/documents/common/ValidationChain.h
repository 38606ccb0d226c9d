#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class DocumentStore;
struct AppContext;

// One failed check of a save: the message, its title and the control that takes the focus
// afterwards. A question is asked with Yes and No instead; Yes lets the save go on.
struct Refusal
{
    QString message;
    QString focus; // objectName, empty when the focus stays
    QString title = QStringLiteral("Cannot Save");
    bool question = false;

    static Refusal ask(const QString& title, const QString& message)
    {
        return Refusal{message, QString(), title, true};
    }
};

// The checks of a save, run in order up to the first refusal. Each step is evaluated only when
// its turn comes, so a step may query the database.
class ValidationChain
{
public:
    using Step = std::function<std::optional<Refusal>()>;

    // How a window tells a refusal and asks a question (through Msg); widget-free here.
    struct Prompt
    {
        std::function<void(const Refusal&)> tell;
        std::function<bool(const Refusal&)> ask; // true on Yes
    };

    ValidationChain& add(Step step);
    ValidationChain& add(const QList<Step>& steps);
    int size() const { return int(m_steps.size()); }

    // Runs every step: tells the first refusal and returns false, asks each question and
    // returns false on No; true when the save may go on.
    bool run(const Prompt& prompt) const;
    // The first refusal or question, without asking (tests, and windows that ask nothing).
    std::optional<Refusal> firstStop() const;

private:
    QList<Step> m_steps;
};

// The opening checks every document window shares, in their fixed order: the duplicate
// number (focus "DocNo"), a date before the year, a date after it, a number that is not numeric.
// The steps query the store when they run, so it must outlive them.
struct CommonInput
{
    QString docNoText;
    QDate date;
    qint64 ownTranNo = 0; // the loaded document's TranNo, 0 while adding
    QString duplicateMessage;
};
QList<ValidationChain::Step> commonSteps(const DocumentStore& store, const AppContext& ctx,
                                         const CommonInput& input);
