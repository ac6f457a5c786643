#include "platform/guarded_application.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    // The arguments after the program's name; Qt has taken out its own.
    return runProgram(QCoreApplication::arguments().mid(1));
}
