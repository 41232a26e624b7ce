#pragma once

#include <string>

#include "resources/NameTable.h"
#include "resources/Parser.h"

struct CursorHotSpot {
    int x = 0;
    int y = 0;
};

// Hot spots of the custom cursor images, by asset name.
NameTable<CursorHotSpot>& CursorHotSpotTable();

// Reads "config.xml" at start-up. It changes the application's data version
// and title, which it is handed by reference. A new data version empties the
// application data folder of cached data, keeping the players' progress; a
// run that does not own the folder leaves it and the data version as they
// are, for the run that owns it.
class ConfigStats : public Parser {
public:
    ConfigStats(int& dataVersion, std::string& title, bool ownsDataFolder);

protected:
    void OnElement(const std::string& tag) override;

private:
    int& mDataVersion;
    std::string& mTitle;
    bool mOwnsDataFolder;
};

// Deletes everything in the folder except the players' progress:
// "profiles.xml", its backup and kept-aside damaged copies, and the profile
// slot folders "0" to "7".
void ClearCachedData(const std::string& appDataFolder);
