#pragma once

#include <vector>

#include "tests/support/content/AskedName.h"

// Whether the loaded catalogues hold the name: an image or sound that
// loaded, a song, text, script, font or constant stored under it. A feature is
// one the play field knows or the name of a stall level.
bool IsInContent(const AskedName& asked);

// The asked names the content lacks, each kind and name once (the first
// asker kept), in the order asked.
std::vector<AskedName> MissingFrom(const std::vector<AskedName>& asked);

// The names the catalogues' lookups found nothing under since the records
// were last cleared (images, sounds, music, texts, scripts, fonts,
// constants), and clearing those records: a test that plays the game clears
// them first and asks afterwards that nothing was missed.
std::vector<AskedName> MissedLookups();
void ClearMissedLookups();
