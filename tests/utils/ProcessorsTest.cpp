#include "utils/Processors.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>
#endif

#ifdef __linux__
// A process allowed fewer processors than the machine has (taskset, a container) counts only those.
TEST(Processors, CountFollowsTheAffinity)
{
	cpu_set_t saved;
	ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
	EXPECT_EQ(CountUsableProcessors(), (unsigned)CPU_COUNT(&saved));

	int first = 0;
	while (!CPU_ISSET(first, &saved)) {
		++first;
	}
	cpu_set_t one;
	CPU_ZERO(&one);
	CPU_SET(first, &one);
	ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
	unsigned counted = CountUsableProcessors();
	ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
	EXPECT_EQ(counted, 1u);
}
#endif
