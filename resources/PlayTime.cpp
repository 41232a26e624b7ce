/*
 * Formats the four fields as quoted start-tag attributes, with started written as 1 or 0.
 */
#include "resources/PlayTime.h"

#include "app/StringUtils.h"

std::string WritePlayTime(const PlayTime& playTime)
{
    return StrFormat("started=\"%d\" hours=\"%d\" minutes=\"%d\" centiseconds=\"%d\"", playTime.started ? 1 : 0,
                     playTime.hours, playTime.minutes, playTime.centiseconds);
}
