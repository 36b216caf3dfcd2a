/*
 * Sorts record ages into named buckets by walking a table of upper limits from newest to oldest.
 */
#include "game/services/ScoreTimeBucket.h"

static const int64_t kDay = 86400;

// Upper age of each bucket (inclusive), in days, from the newest bucket down.
static const int kBucketDays[] = { 1, 2, 3, 4, 7, 14, 21, 28, 56, 84, 112, 140, 168, 196 };

// Indexed by bucket number, so oldest first, the reverse of kBucketDays.
static const char *const kBucketNames[TIME_BUCKET_TODAY + 1] = {
	"Ages Ago",
	"6 Months Ago",
	"5 Months Ago",
	"4 Months Ago",
	"3 Months Ago",
	"2 Months Ago",
	"Last Month",
	"3 Weeks Ago",
	"2 Weeks Ago",
	"Last Week",
	"This Week",
	"3 Days Ago",
	"2 Days Ago",
	"Yesterday",
	"Today",
};

int GetTimeBucket(uint32_t time, uint32_t now)
{
	int64_t age = (int64_t)now - (int64_t)time;
	int bucket = TIME_BUCKET_TODAY;
	for (int days : kBucketDays) {
		// An age of 86399 seconds is still bucket 14, 86400 is bucket 13. The fourteen limits
		// cover buckets 14 down to 1; anything older falls through to 0.
		if (age <= days * kDay - 1) {
			return bucket;
		}
		--bucket;
	}
	return TIME_BUCKET_OLDEST;
}

const char *GetTimeBucketName(int bucket)
{
	if (bucket < TIME_BUCKET_OLDEST || bucket > TIME_BUCKET_TODAY) {
		return "UNKNOWN";
	}
	return kBucketNames[bucket];
}
