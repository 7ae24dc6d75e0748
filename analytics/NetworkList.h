#pragma once

// Whether the machine has a network connection, as the platform's network information tells it.
// Hits ask before sending so that an offline machine spends nothing on them.
class NetworkList
{
public:
    // Loads the platform's network information (once) and follows its reachability from then on.
    // Call on the user-interface thread; harmless when called again.
    static void start();
    // Any thread. False only when the platform positively reports no connection; when it cannot
    // tell (no backend, state unknown) the answer is true and the request itself decides.
    static bool isConnectedToInternet();
};
