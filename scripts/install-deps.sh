#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when they are missing.
set -euo pipefail
packages=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libphysfs-dev librapidxml-dev
  libsdl2-mixer-dev
  libgtest-dev libbenchmark-dev
  libstrophe-dev libsecret-1-dev prosody openssl
  fonts-sil-andika fonts-open-sans fonts-lato fonts-quicksand
  xvfb xauth xdotool
  clang libclang-rt-14-dev
  zlib1g-dev desktop-file-utils appstream libxml2-utils shared-mime-info file man-db dpkg-dev lintian)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
