#pragma once

#include <QString>

// "Y" while the window is open, "N" after it closed, empty before it was opened.
struct tToolWindowOpenFlag {
    QString fmstk006;   // pattern explanation
    QString fmstk003;   // indicator readings
    QString Tfmstk004;  // wave-analysis dialog
    QString Tfmstk007;  // watch list
    QString Tfmstk303;  // indicator settings
    QString Tfmstk304;  // user-pattern editor
    QString Tfmstk009;  // closing history
    QString Tfmstk401;  // range picker
    QString fmstk002;   // quote table
    QString fmstk010;   // buy/sell memo
    QString fmstk008;   // CDP
    QString Tfmstk308;  // manual conversion
    QString Tfmstk310;  // help
    QString Tfmstk311;  // about
    QString Tfmstk402;  // stock-code lookup
};

// The codes the main menu leaves for the analysis windows.
struct tCommandMailbox {
    QString MainCommand;
    QString PanelCommand;
    QString SizeCommand;
};

// The FTP client's proxy choice.
struct tProxySettings {
    QString ProxyLinkType;
    QString ProxyHost;
    QString ProxyPort;
};
