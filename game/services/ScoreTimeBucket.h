#pragma once

#include <stdint.h>

// Records are grouped by age for the scores screen: 14 "Today" down to 0 "Ages Ago".
enum
{
	TIME_BUCKET_OLDEST = 0,
	TIME_BUCKET_TODAY = 14
};

// The bucket of a record made at time, seen at now (both seconds since 1970). The age is
// compared as a signed number, so a record from the future is "Today".
int GetTimeBucket(uint32_t time, uint32_t now);

// The bucket's name; "UNKNOWN" for a value outside 0 to 14.
const char *GetTimeBucketName(int bucket);
