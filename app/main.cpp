#include "guarded_application.h"
#include "startup.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    return runProgram();
}
