/*
 * Checks that the help window shows the topic whose id stands in the context, with the heading
 * taken literally and the text rendered from its markup. Ids go into ctx.HelpID, a form is built,
 * and its label and text browser are read back. A written topic and an unknown id have fixed
 * expectations, while the shipped topics are compared with what Qt itself makes of the stored
 * markup.
 */
#include "shell/HelpForm.h"

#include "support/DbFixture.h"

#include <QLabel>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

using HelpFormTest = DbFixture;

TEST_F(HelpFormTest, ShowsTheChosenTopicAsRichText)
{
    // Tags stand in both columns on purpose: the heading must keep them as typed, while in the
    // text they become formatting and &amp; becomes a plain ampersand.
    db.exec("INSERT INTO helpindex (ID, Heading, Matter) VALUES (7, 'Bold <b>heading</b>', "
            "'<p>Press <b>Enter</b> &amp; wait.</p><ul><li>one</li><li>two</li></ul>')");
    struct Case
    {
        int id;
        const char* heading;
        const char* text; // the topic as it reads on screen
    };
    const Case cases[] = {
        {7, "Bold <b>heading</b>", "Press Enter & wait.\none\ntwo"},
        {0, "", ""}, // no such topic: nothing shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set before the form is built, because the form fills itself on construction: the second
        // loop reads its texts without showing it.
        ctx.HelpID = c.id;
        HelpForm form(ctx);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Troubleshooting"));
        EXPECT_EQ(form.findChild<QLabel*>("HeadingLbl")->text(), QString::fromUtf8(c.heading));
        auto* text = form.findChild<QTextBrowser*>("RichTextBox1");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), QString::fromUtf8(c.text));
        EXPECT_TRUE(text->isReadOnly());
    }

    // Each shipped topic shows its own heading and text, with the markup rendered.
    for (int id = 1; id <= 6; ++id) {
        SCOPED_TRACE(id);
        ctx.HelpID = id;
        HelpForm form(ctx);
        const Recordset row = db.query("SELECT Heading, Matter FROM helpindex WHERE ID = ?", {id});
        ASSERT_EQ(row.recordCount(), 1);
        // Rendering the stored markup here lets a shipped topic be reworded without changing the
        // test.
        QTextDocument expected;
        expected.setHtml(row.value(0, "Matter").toString());
        EXPECT_EQ(form.findChild<QLabel*>("HeadingLbl")->text(), row.value(0, "Heading").toString());
        const QString shown = form.findChild<QTextBrowser*>("RichTextBox1")->toPlainText();
        EXPECT_EQ(shown, expected.toPlainText());
        EXPECT_FALSE(shown.contains('<'));
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

} // namespace
