// The real program as a test runs it against a home page on loopback. The machine's own
// network does not matter there, so the desktop's network query answers that there is one.
#include "app/startup.h"
#include "platform/qt/network.h"

int main(int argc, char** argv) {
    platform::Network::Query().Replace([] { return true; });
    return Main(argc, argv);
}
