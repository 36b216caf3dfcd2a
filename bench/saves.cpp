// What replacing a saved file costs on the disk the benchmark runs on (/tmp unless SUMLET_BENCH_DIR
// names another directory): a quick-save of a game in progress, and the same bytes written to a
// file and closed (PhysFS syncs a file as it closes it), which is the write itself. The
// difference is the temporary file's rename and the sync of the directory that holds it.

#include <benchmark/benchmark.h>

#include <physfs.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "game/model/Game.h"

namespace {

class SaveDirectory
{
public:
	SaveDirectory()
	{
		const char *base = getenv("SUMLET_BENCH_DIR");
		std::string pattern = std::string(base ? base : "/tmp") + "/sumlet-bench-XXXXXX";
		m_path = pattern;
		if (!mkdtemp(&m_path[0]) || !PHYSFS_init(nullptr) || !PHYSFS_setWriteDir(m_path.c_str()) ||
			!PHYSFS_mount(m_path.c_str(), "/", 1) || !PHYSFS_mount(SUMLET_SOURCE_DIR "/data", "/", 1)) {
			abort();
		}
	}
	~SaveDirectory()
	{
		PHYSFS_delete("plain.sumlet");
		PHYSFS_delete("saved.sumlet");
		PHYSFS_deinit();
		rmdir(m_path.c_str());
	}

private:
	std::string m_path;
};

void BM_WriteAndClose(benchmark::State &state)
{
	SaveDirectory directory;
	Game game(GameKind::Solo);
	if (!game.StartGame("original") || !game.Serialize()) {
		abort();
	}
	for (auto _ : state) {
		PHYSFS_File *file = PHYSFS_openWrite("plain.sumlet");
		if (!file || PHYSFS_writeBytes(file, game.GetBuffer(), game.GetSize()) != game.GetSize() ||
			!PHYSFS_close(file)) {
			abort();
		}
	}
}
BENCHMARK(BM_WriteAndClose)->Unit(benchmark::kMicrosecond);

void BM_AtomicSave(benchmark::State &state)
{
	SaveDirectory directory;
	Game game(GameKind::Solo);
	if (!game.StartGame("original")) {
		abort();
	}
	for (auto _ : state) {
		if (!game.SaveToFile("saved.sumlet")) {
			abort();
		}
	}
}
BENCHMARK(BM_AtomicSave)->Unit(benchmark::kMicrosecond);

} // namespace
