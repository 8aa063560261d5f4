-- The user name is a setting of the deployment: any user may read every table.
-- Apart from the schema, which the tests build their own databases from.
GRANT SELECT ON factividades TO PUBLIC;
GRANT SELECT ON ftipojuridico TO PUBLIC;
GRANT SELECT ON entidadmemorias TO PUBLIC;
GRANT SELECT ON balancesgral TO PUBLIC;
GRANT SELECT ON cuentasramos TO PUBLIC;
GRANT SELECT ON totales TO PUBLIC;
GRANT SELECT ON framos TO PUBLIC;
GRANT SELECT ON ramos TO PUBLIC;
GRANT SELECT ON DATOSINDICADORES TO PUBLIC;
GRANT SELECT ON findicadores TO PUBLIC;
GRANT SELECT ON indicadores TO PUBLIC;
GRANT SELECT ON circulares TO PUBLIC;
GRANT SELECT ON documentos TO PUBLIC;
