#pragma once

#include <QString>

// Whether each single-instance window is open: from its first activation until it closes.
struct tToolWindowOpenFlag {
    bool fmstk006 = false;   // pattern explanation
    bool fmstk003 = false;   // indicator readings
    bool Tfmstk004 = false;  // wave-analysis dialog
    bool Tfmstk007 = false;  // watch list
    bool Tfmstk303 = false;  // indicator settings
    bool Tfmstk304 = false;  // user-pattern editor
    bool Tfmstk009 = false;  // closing history
    bool Tfmstk401 = false;  // range picker
    bool fmstk002 = false;   // quote table
    bool fmstk010 = false;   // buy/sell memo
    bool fmstk008 = false;   // CDP
    bool Tfmstk308 = false;  // manual conversion
    bool Tfmstk310 = false;  // help
    bool Tfmstk311 = false;  // about
    bool Tfmstk402 = false;  // stock-code lookup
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
