#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>
#endif

#include "game/model/PlayFinder.h"

#ifdef __linux__
// A search beside the running game leaves one of the processors the game may use to its main
// thread, and still has one when the game may use only one.
TEST(FinderThreads, BesideTheGameOneProcessorStaysFree)
{
	cpu_set_t saved;
	ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
	struct Case
	{
		int allowed;
		unsigned threads;
	} cases[] = { { 1, 1 }, { 2, 1 }, { 3, 2 } };
	for (const Case &c : cases) {
		if (CPU_COUNT(&saved) < c.allowed) {
			continue;
		}
		cpu_set_t some;
		CPU_ZERO(&some);
		for (int cpu = 0, taken = 0; taken < c.allowed; ++cpu) {
			if (CPU_ISSET(cpu, &saved)) {
				CPU_SET(cpu, &some);
				++taken;
			}
		}
		ASSERT_EQ(sched_setaffinity(0, sizeof(some), &some), 0);
		unsigned threads = FinderThreadsBesideGame();
		ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
		EXPECT_EQ(threads, c.threads) << c.allowed << " processors allowed";
	}
}
#endif
