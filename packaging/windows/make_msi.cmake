# Builds the MSI:
#   cmake -DWIXL=... -DMSIBUILD=... -DWXS=... -DVERSION=... -DUPGRADE_CODE=...
#         -DOUT=... -P make_msi.cmake
# wixl builds it from WXS (wordloom.wxs.in filled in), which names its
# files from its own folder; then the tables that wixl can't write are
# written with msibuild: the Environment table that puts the programs'
# folder at the end of the system's PATH while the component OnPath is
# installed, and takes it off again when it goes, with the standard actions
# that read it; and the upgrade that includes the same version, so that a
# rebuilt MSI replaces the one installed instead of joining it. Made in a
# folder of its own beside OUT and put in place at the end, so that a
# failure leaves no half MSI.
set(work ${OUT}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(msi ${work}/package.msi)

function(fail what)
  file(REMOVE_RECURSE ${work})
  message(FATAL_ERROR "${what} failed for ${OUT}")
endfunction()

get_filename_component(folder ${WXS} DIRECTORY)
execute_process(COMMAND ${WIXL} --arch x64 -D Version=${VERSION} -o ${msi} ${WXS}
                WORKING_DIRECTORY ${folder} RESULT_VARIABLE failed)
if(failed)
  fail(wixl)
endif()

# The Environment table's name column: = set at install, - removed at
# uninstall, * the system's variable; [~] stands for the value it had. The
# upgrade row's attributes: 1 carries the features chosen over, 512
# includes the highest version (this one). An attribute is part of the
# row's key, so the row is written anew.
execute_process(COMMAND ${MSIBUILD} ${msi}
  -q "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)"
  -q "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) VALUES ('PATH', '=-*PATH', '[~];[INSTALLDIR]', 'OnPath')"
  -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)"
  -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)"
  -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
  -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('{${UPGRADE_CODE}}', '${VERSION}', 513, 'WIX_UPGRADE_DETECTED')"
  RESULT_VARIABLE failed)
if(failed)
  fail(msibuild)
endif()
file(RENAME ${msi} ${OUT})
file(REMOVE_RECURSE ${work})
