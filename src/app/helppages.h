#pragma once

#include <QWidget>

namespace trv {

// A help page: a maximised window whose close box does what its back
// button does.
class HelpPage : public QWidget
{
    Q_OBJECT
public:
    explicit HelpPage(const QString &name, QWidget *parent = nullptr);

    // The back button: goes where it leads and leaves this page.
    void back();

protected:
    // Where the back button leads; false when the way could not be taken
    // (the page then stays).
    virtual bool goBack() = 0;
    void closeEvent(QCloseEvent *event) override;
};

// `Form10`: the help topics.
class HelpTopicsPage : public HelpPage
{
    Q_OBJECT
public:
    explicit HelpTopicsPage(QWidget *parent = nullptr);

protected:
    bool goBack() override;

private:
    void showInstallation();
    void showUsage();
};

// `Form11`: how to install the editor.
class InstallationPage : public HelpPage
{
    Q_OBJECT
public:
    explicit InstallationPage(QWidget *parent = nullptr);

protected:
    bool goBack() override;
};

// `Form12`: how to use the editor, beside inert samples of the controls.
class UsagePage : public HelpPage
{
    Q_OBJECT
public:
    explicit UsagePage(QWidget *parent = nullptr);

protected:
    bool goBack() override;
};

} // namespace trv
